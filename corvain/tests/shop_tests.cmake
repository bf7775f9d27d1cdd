# The shop catalogue with its folder drawer, the shop cart with the order placing panel, and the trunk order form.
carvelle_add_test(tst_shop_catalogue SOURCES tst_shop_catalogue.cpp shop_desk.h metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_shop_cart_app SOURCES tst_shop_cart_app.cpp shop_desk.h metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_shop_trunk_form SOURCES tst_shop_trunk_form.cpp shop_desk.h metadata_session.h session_fixture.h LIBS App testserver_lib)
