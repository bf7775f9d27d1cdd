# The stock-item fields of records and the server's stock figures.
carvelle_add_test(tst_metadata_stock_fields SOURCES tst_metadata_stock_fields.cpp metadata_fields.h store_fixture.h LIBS App testserver_lib)
