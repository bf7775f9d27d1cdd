# The drawer operations of the files-and-folders application against the loopback server.
carvelle_add_test(tst_file_system_operations SOURCES tst_file_system_operations.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib pkg_platform_qt)
