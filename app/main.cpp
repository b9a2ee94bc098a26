/*
 * Passes the arguments to lv::BlocPrincipal and returns its result as the exit status.
 */
#include "app/LV.h"

int main(int argc, char** argv) { return lv::BlocPrincipal(argc, argv); }
