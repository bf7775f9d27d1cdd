# The batch job and log overviews, their JSON viewers, the workflow executor dialog and the placeholder screens.
carvelle_add_test(tst_json_viewers SOURCES tst_json_viewers.cpp LIBS App)
carvelle_add_test(tst_batch_jobs_logs SOURCES tst_batch_jobs_logs.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
