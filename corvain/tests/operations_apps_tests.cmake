# The metrics dashboards and the chat room, against the loopback server.
find_package(Qt6 REQUIRED COMPONENTS Charts WebSockets)
carvelle_add_test(tst_metrics_apps SOURCES tst_metrics_apps.cpp store_fixture.h demo_login.h LIBS App Qt6::Charts testserver_lib)
carvelle_add_test(tst_chat_room_app SOURCES tst_chat_room_app.cpp chat_peer.h store_fixture.h demo_login.h LIBS App testserver_lib Qt6::WebSockets)
