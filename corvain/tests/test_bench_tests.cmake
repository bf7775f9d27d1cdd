# The test bench: its page table and frame, and its component, connection and icon pages, against the loopback server.
carvelle_add_test(tst_zv_test_app SOURCES tst_zv_test_app.cpp shell_fixture.h store_fixture.h demo_login.h LIBS App testserver_lib pkg_plumetta)
carvelle_add_test(tst_zv_test_pages SOURCES tst_zv_test_pages.cpp store_fixture.h demo_login.h message_test_support.h
    LIBS App testserver_lib pkg_plumetta)
