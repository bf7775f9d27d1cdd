# The side panels of one file's or folder's record against the loopback server.
carvelle_add_test(tst_record_panels SOURCES tst_record_panels.cpp metadata_session.h plumetta_test_support.h session_fixture.h LIBS App testserver_lib)
# A Drumm user editing file records by the keyboard, with the edition's rules and label tree.
carvelle_add_test(tst_file_record_editing SOURCES tst_file_record_editing.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
