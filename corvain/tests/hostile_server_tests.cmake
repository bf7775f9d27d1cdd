# Records and contents that the server should not have sent: the client shows what it can, says what it cannot, and
# goes on. Their fixtures are the tests' own; the demo data keeps them out.
carvelle_add_test(tst_guarded_application SOURCES tst_guarded_application.cpp LIBS App)
