# The number, check-box, date and choice fields of records.
carvelle_add_test(tst_metadata_number_fields SOURCES tst_metadata_number_fields.cpp metadata_fields.h LIBS App)
carvelle_add_test(tst_metadata_choice_fields SOURCES tst_metadata_choice_fields.cpp metadata_fields.h LIBS App)
carvelle_add_test(tst_metadata_date_fields SOURCES tst_metadata_date_fields.cpp metadata_fields.h LIBS App)
carvelle_add_test(tst_metadata_value_panel SOURCES tst_metadata_value_panel.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
