# The batch record editor against the loopback server.
carvelle_add_test(tst_batch_record_editor SOURCES tst_batch_record_editor.cpp metadata_session.h session_fixture.h LIBS App testserver_lib pkg_platform_qt)
target_compile_definitions(tst_batch_record_editor PRIVATE
    BATCH_EDITOR_VARIANTS="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/batch_editor_variants.json")
