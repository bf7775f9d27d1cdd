#pragma once

class QApplication;
class QMainWindow;

// The application's entry: sets the program up in the host's window and runs the event loop. Returns the
// program's exit code.
int appMain(QApplication& application, QMainWindow& window);
