// Quenby, the city tool kit: starts the windows and runs until the main window closes.
#include "mainwindow/forms.h"

int main(int argc, char** argv) { return quenby::RunQuenby(argc, argv); }
