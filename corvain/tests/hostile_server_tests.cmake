# Records and contents that the server should not have sent: the client shows what it can, says what it cannot, and
# goes on. Their fixtures are the tests' own; the demo data keeps them out.
carvelle_add_test(tst_hostile_records SOURCES tst_hostile_records.cpp rewritten_record.h metadata_session.h session_fixture.h LIBS App testserver_lib)
target_compile_definitions(tst_hostile_records PRIVATE
    HOSTILE_RECORDS="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/hostile_records.json")
carvelle_add_test(tst_hostile_contents SOURCES tst_hostile_contents.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
target_compile_definitions(tst_hostile_contents PRIVATE
    HOSTILE_CONTENTS="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/hostile_contents.json")
carvelle_add_test(tst_guarded_application SOURCES tst_guarded_application.cpp LIBS App)
