# The template designer, its providers and the batch PDF formatter, against the loopback server with the demo fixtures.
carvelle_add_test(tst_plumetta_editor SOURCES tst_plumetta_editor.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib pkg_plumetta)
carvelle_add_test(tst_plumetta_formatter SOURCES tst_plumetta_formatter.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib pkg_plumetta)
