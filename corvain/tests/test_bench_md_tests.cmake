# The metadata input pages of the test bench, against the loopback server.
carvelle_add_test(tst_test_md_pages SOURCES tst_test_md_pages.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
