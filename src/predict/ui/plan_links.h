// How the plan page hands a condition to the combination workbench, through the services door.
#pragma once

struct plan_condition;

// Appends the condition to its workbench table (a full table refuses with a message), adds its
// list line on the workbench, brings that list's page to the front and shows the message. False
// when nothing was appended.
bool plan_link_add_condition(const plan_condition& c, bool fault_tolerant);
