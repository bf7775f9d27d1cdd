# The record list and the data pager, against the loopback server with the demo fixtures.
carvelle_add_test(tst_record_list SOURCES tst_record_list.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_data_pager SOURCES tst_data_pager.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_sort_texts SOURCES tst_sort_texts.cpp LIBS App)
