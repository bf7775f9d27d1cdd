# The list filters: matching and the search box; the saved sets, the edit sheet and the field select dialog against
# the loopback server.
carvelle_add_test(tst_list_filter_matching SOURCES tst_list_filter_matching.cpp LIBS App)
carvelle_add_test(tst_saved_sets SOURCES tst_saved_sets.cpp list_filters_fixture.h store_fixture.h store_test_support.h LIBS App testserver_lib)
carvelle_add_test(tst_list_filter_sheet SOURCES tst_list_filter_sheet.cpp list_filters_fixture.h store_fixture.h store_test_support.h LIBS App testserver_lib)
carvelle_add_test(tst_field_select_dialog SOURCES tst_field_select_dialog.cpp list_filters_fixture.h store_fixture.h store_test_support.h LIBS App testserver_lib)
