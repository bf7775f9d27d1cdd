# The files-and-folders application against the loopback server, with a second session.
carvelle_add_test(tst_file_system_app SOURCES tst_file_system_app.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
