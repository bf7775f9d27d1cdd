# The link editors and viewers and the shop's order buttons.
carvelle_add_test(tst_metadata_links SOURCES tst_metadata_links.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_shop_order_buttons SOURCES tst_shop_order_buttons.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
