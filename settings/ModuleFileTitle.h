#pragma once

#include <string>
#include <string_view>

// A carrier module's file title: its file name without folder and last extension ("a.b.rqm"
// gives "a.b"; a leading dot is part of the name, so ".rqm" stays). The program and the module
// itself both name the module's settings section by it, so the two must derive it alike.
std::string moduleFileTitle(std::string_view path);
