#pragma once
// The application object, made the way the program runs it, with the work that goes on beside
// its making; the start-up benchmark makes it the same way.

#include <QApplication>

#include <memory>

// `argc` must outlive the object, as for QApplication itself.
std::unique_ptr<QApplication> makeApplication(int &argc, char **argv);
