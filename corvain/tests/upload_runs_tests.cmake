# The JSON import, the briefing mapper and the shop duplicates report, against the loopback server.
carvelle_add_test(tst_json_import_app SOURCES tst_json_import_app.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_shop_duplicates_report SOURCES tst_shop_duplicates_report.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_vissel_briefing_mapper SOURCES tst_vissel_briefing_mapper.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
