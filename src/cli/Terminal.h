// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal the command line prints to: the one place with system calls.

namespace larkspool::cli {

// The width in columns of the terminal that standard output (or standard
// error) goes to; 0 when it goes to a file or a pipe.
int terminalColumns(bool standardError);

// Whether standard input comes from a terminal, where someone can answer a question.
bool standardInputIsTerminal();

} // namespace larkspool::cli
