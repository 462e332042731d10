// What a module's link talks to, for messages about a controller that did not answer.
#pragma once

#include <string>

#include "comm/serial/port_list.h"

// "127.0.0.1:47011" for a link over the network, the device of a serial link's COM port, ""
// when the module has no usable link file.
std::string LinkTarget(const std::string& linkFile, const ComPortMap& ports);

// The line that names where the reading got no answer ("нет ответа от 127.0.0.1:47011"), ""
// when code is not a failure to reach the controller or the target is unknown.
std::string NoAnswerLine(int code, const std::string& linkFile, const ComPortMap& ports);
