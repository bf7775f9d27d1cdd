# The bulk entries of the files-and-folders drawer and the spreadsheet import panel against the loopback server.
carvelle_add_test(tst_file_system_bulk_operations SOURCES tst_file_system_bulk_operations.cpp metadata_session.h
    session_fixture.h LIBS App testserver_lib)
