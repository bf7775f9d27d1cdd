# The metadata definition editor and viewer and the user-group and metadata connectors, against the loopback server.
carvelle_add_test(tst_record_connectors SOURCES tst_record_connectors.cpp connector_desk.h administration_desk.h
    metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_metadata_definition_editor SOURCES tst_metadata_definition_editor.cpp connector_desk.h
    administration_desk.h metadata_session.h session_fixture.h LIBS App testserver_lib)
