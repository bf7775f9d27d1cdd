# The Vissel edition's simple order processor: its rules as tables, its screen and runs against the loopback server.
carvelle_add_test(tst_vissel_simple_order_processor SOURCES tst_vissel_simple_order_processor.cpp administration_desk.h
    metadata_session.h session_fixture.h LIBS App testserver_lib)
