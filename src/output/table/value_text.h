// Numbers as the table shows them: the column's printf-like format with the decimal
// separator of the format settings, and reading such text back.
#pragma once

#include <optional>
#include <string>

// A column format read once: the literal text around its one conversion, the conversion's
// flags, width, precision and type.
struct ValueFormat {
    std::string Prefix, Suffix;  // literal text around the conversion
    bool Left = false, Plus = false, Space = false, Zero = false;
    int Width = 0;
    int Precision = -1;  // -1: not given
    char Type = 'f';
};

// The format read for FormatValue; a format that is not of its kind reads as "%1.2f".
ValueFormat ParseValueFormat(const std::string& format);

// value through format ("%1.2f", "%8.3e", "%g", with literal text and "%%" around one
// conversion of f, e, g or n (n as f), flags "-", "+", " ", "0", width and precision). The decimal
// point becomes separator. A format that is not of this kind formats as "%1.2f".
std::string FormatValue(const std::string& format, double value, char separator);
std::string FormatValue(const ValueFormat& format, double value, char separator);
// Sets text to FormatValue(format, value, separator) in the storage text already has; true
// when the text changed.
bool SetValueText(std::string& text, const ValueFormat& format, double value, char separator);

// The number a cell shows: blanks around it allowed, separator as the decimal point, an
// optional exponent; nullopt for anything else (" - ", " ***", empty text).
std::optional<double> ParseValueText(const std::string& text, char separator);
