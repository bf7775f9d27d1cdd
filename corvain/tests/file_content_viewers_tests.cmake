# The content viewers of one file, the one-file applications and the file and folder pickers.
carvelle_add_test(tst_file_content_viewers SOURCES tst_file_content_viewers.cpp metadata_session.h session_fixture.h LIBS App testserver_lib)
carvelle_add_test(tst_file_select_dialogs SOURCES tst_file_select_dialogs.cpp kept_setting.h metadata_session.h session_fixture.h LIBS App testserver_lib)
