// The program's implementation of the services door, installed by the main window at start.
#pragma once

#include "widgets/module_services.h"

module_services& program_services();
