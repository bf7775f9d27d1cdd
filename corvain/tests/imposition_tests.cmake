# The imposition editor: its parameter model, its forms, and the editor tab against the loopback server.
carvelle_add_test(tst_imposition_model SOURCES tst_imposition_model.cpp LIBS App)
carvelle_add_test(tst_imposition_forms SOURCES tst_imposition_forms.cpp LIBS App)
carvelle_add_test(tst_imposition_editor SOURCES tst_imposition_editor.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib)
