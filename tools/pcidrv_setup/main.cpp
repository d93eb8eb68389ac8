/*
 * Runs pcidrvMain on the platform's driver functions, printing to standard output.
 */
#include "tools/pcidrv_setup/pcidrvsetup.h"

int main(int argc, char **argv)
{
    return pcidrvMain(argc, argv, pcidrvPlatformApi(), stdout);
}
