# The stock-item fields of records and the server's stock figures.
carvelle_add_test(tst_metadata_stock_fields SOURCES tst_metadata_stock_fields.cpp metadata_fields.h store_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_metadata_stock_panel SOURCES tst_metadata_stock_panel.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
