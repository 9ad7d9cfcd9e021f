#pragma once
// Our stand-in for the class library the programs were written against: forms, controls, boxes,
// timers, menus, canvases and the application object, each a thin wrapper of a Qt widget with
// the names and behaviour the programs rely on. Every event handler runs through Dispatch(),
// which shows a platform exception in a box and lets the program go on. Programs include this
// one header; each area has its own.

#include "vcl/Application.h" // the application object, help and start-up
#include "vcl/Boxes.h" // message, input and open boxes
#include "vcl/Canvas.h" // drawing on a form or an image
#include "vcl/ControlBase.h" // components and the bases of every control
#include "vcl/Controls.h" // labels, buttons, radio buttons, edit boxes, memos
#include "vcl/Forms.h" // forms
#include "vcl/Grids.h" // the string grid
#include "vcl/Images.h" // pictures and image controls
#include "vcl/Keys.h" // the key code of a Qt key and the X11 key repeat
#include "vcl/LineList.h" // the line list of memos and file lists
#include "vcl/Lists.h" // file and folder lists
#include "vcl/Menus.h" // menus
#include "vcl/Panels.h" // panels
#include "vcl/Shapes.h" // shapes
#include "vcl/Timers.h" // timers
#include "vcl/Types.h" // texts, handlers, key codes, colours, fonts
