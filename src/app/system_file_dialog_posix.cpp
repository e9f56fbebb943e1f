/*
 * Always answers no here, so Qt's own dialog is used.
 */
#include "app/system_file_dialog.h"

bool UseSystemFileDialog() {
    return false;
}
