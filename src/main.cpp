// The executable: parses the command line and hands over to the app runner.
#include "scenes/app.h"

int main(int argc, char** argv) { return spire::runApp(argc, argv); }
