#pragma once
// A page folder's file that reaches up to the shell and across to another page.

#include "window/chat/chatpage.h"
#include "window/fields/fieldspage.h"
#include "window/mainwindow.h"
#include "window/widgets/page.h"
