# A record's history, the export dialogs, the cart's item list and the user picker, against the test server.
carvelle_add_test(tst_record_history SOURCES tst_record_history.cpp store_fixture.h demo_login.h LIBS App testserver_lib)
carvelle_add_test(tst_user_picker SOURCES tst_user_picker.cpp kept_setting.h store_fixture.h demo_login.h LIBS App testserver_lib)
carvelle_add_test(tst_shop_cart_item_list SOURCES tst_shop_cart_item_list.cpp store_fixture.h demo_login.h LIBS App testserver_lib)
carvelle_add_test(tst_record_export_dialogs SOURCES tst_record_export_dialogs.cpp store_fixture.h demo_login.h LIBS App testserver_lib)
