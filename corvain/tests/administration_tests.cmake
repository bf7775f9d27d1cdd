# The administration applications and their record viewers, against the loopback server with the demo fixtures.
carvelle_add_test(tst_administration_apps SOURCES tst_administration_apps.cpp metadata_session.h session_fixture.h
    LIBS App testserver_lib)
