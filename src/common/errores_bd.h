// How the configuration database routines tell the user about a database
// failure, and the small value checks they share. Every message box here has
// the critical icon, the OK button and dictionary text 148 as its title, and
// comes after the mouse pointer is put back to the default. In debug mode the
// text begins with "MODULO <procedure>()" and a carriage return.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/db.h"

namespace common {

// A database that cannot be opened: dictionary text 529, a blank, the error
// number, a full stop and the description.
void reportOpenFailure(const std::string& procedure, const db::Error& error);

// Any other failure: the description, " (", the error number and ")".
// Failures that are not database errors carry the general error number.
void reportFailure(const std::string& procedure, const std::exception& error);

// The texts of the two boxes above, for a caller that shows one later
// (showFailureText, as they show it) or puts it in a message of its own.
std::string openFailureText(const std::string& procedure, const db::Error& error);
std::string failureText(const std::string& procedure, const std::exception& error);
void showFailureText(const std::string& text);

// Text with the blanks at both ends removed (blanks only, not tabs).
std::string trimBlanks(const std::string& text);

// A cell that must hold a 16-bit whole number: Null, text that is not a
// number and values out of range fail with a database error naming the field.
std::int16_t int16Field(const db::Value& value, const std::string& field);
std::int32_t int32Field(const db::Value& value, const std::string& field);
// A cell that must hold a value (Null fails), as text.
std::string textField(const db::Value& value, const std::string& field);

// The row at index (from 0) of rows read with db::Database::rows(). A row
// that is not there fails as walking a recordset past its last row does
// ("No current record.").
const std::vector<db::Value>& rowAt(const std::vector<std::vector<db::Value>>& rows, std::size_t index);
[[noreturn]] void noCurrentRecord();

// The model database of the configuration in use: gDirModelos followed by
// gBaseDatosModelo.
std::string modelDatabasePath();

}  // namespace common
