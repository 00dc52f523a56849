// Runs every test object of the chart system's forms.
#include "qtest_registry.h"

QTEST_REGISTRY_MAIN
