#pragma once

#include <QString>

// The three metrics dashboards logged in as demo, filled by the loopback server's own figures (the machine card
// after a garbage collection), and the chat room of torvin with Ann de Wit on a second connection; written to
// folder as metrics-diskspace, metrics-machine, metrics-vertx and chat-room, each -<language>.png.
void writeOperationsScreens(const QString& folder, const QString& language);
