# The template designer, its providers and the batch PDF formatter, against the loopback server with the demo fixtures.
carvelle_add_test(tst_plumetta_editor SOURCES tst_plumetta_editor.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib pkg_plumetta)
carvelle_add_test(tst_plumetta_formatter SOURCES tst_plumetta_formatter.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib pkg_plumetta)
# Each demo template through the designer's Save to the server's PDF, read back with qpdf, poppler-utils and PoDoFo.
carvelle_add_test(tst_plumetta_print_road SOURCES tst_plumetta_print_road.cpp metadata_session.h session_fixture.h
    plumetta_test_support.h pdf_tools.h ../../packages/pkg_plumetta/tests/pdf_facts.h
    LIBS App testserver_lib pkg_plumetta PkgConfig::PODOFO)
