# The definition-settings forms over real editors, against the loopback server.
carvelle_add_test(tst_metadata_forms SOURCES tst_metadata_forms.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
