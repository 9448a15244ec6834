// The module's shared library is linked from static libraries in a fixed
// order (see src/CMakeLists.txt): the platform's forms layer, the module's
// units, and last the entry points. Static initialisers run in that order,
// so when the entry points' start-up runs the load sequence, every constant
// it relies on is already made. This file only gives the library a source
// of its own.
