// Shared state of the program's shell. All of it belongs to the running window, so no reset puts
// it back; closing the window does. It lives beside the code that owns it:
//   app/main_window.h               f_main
//   app/alarm_window.h              f_alarm
//   app/alarm_builder_dialog.h      f_alarm_set
//   app/video_form.h                f_vedio
//   app/application.h               the error box hook
//   app/program_services.h          the program's services door
#pragma once
