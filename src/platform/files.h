#pragma once

// Every helper for the files and folders the program reads and writes, by job: names and paths, folders
// held open and walked, files read, files written.
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/files_names.h"
#include "platform/folder_walk.h"

#include <QIODevice>

class QFile;
