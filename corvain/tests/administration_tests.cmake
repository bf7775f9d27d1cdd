# The administration applications and their record viewers, against the loopback server with the demo fixtures.
carvelle_add_test(tst_administration_apps SOURCES tst_administration_apps.cpp administration_desk.h kept_setting.h metadata_session.h session_fixture.h
    LIBS App testserver_lib)
carvelle_add_test(tst_administration_editors SOURCES tst_administration_editors.cpp administration_desk.h
    metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_account_dialogs SOURCES tst_account_dialogs.cpp administration_desk.h metadata_session.h
    session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_import_definitions SOURCES tst_import_definitions.cpp administration_desk.h metadata_session.h
    session_fixture.h LIBS App testserver_lib)
