// T_Hayes and T_GSM: the exchange through a telephone or GSM modem on a COM port (AT command
// dialogue, PIN, network registration, dialling, hang-up), then as on a serial line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comm/transport/comport.h"

// Trace kind of the modem dialogue's own lines.
inline constexpr int kLogModem = 3;

// Codes of the modem's result words (numeric form in brackets): OK (0) 0, CONNECT (1) 1,
// RING (2) 2, NO CARRIER (3) 3, ERROR (4) 4, NO DIAL TONE (6) 6, BUSY (7) 7, NO ANSWER (8) 8,
// RINGING (9) 9, CARRIER (1) 1.
inline constexpr int kResultOk = 0;
inline constexpr int kResultConnect = 1;
inline constexpr int kResultRing = 2;
inline constexpr int kResultNoCarrier = 3;
inline constexpr int kResultError = 4;
inline constexpr int kResultRinging = 9;
// No result code in the answer.
inline constexpr int kResultNone = -1;

// The code of a text line: 0 when it contains "OK", otherwise 3; then, checked in this order,
// CONNECT 1, NO CARRIER 3, ERROR 4, NO DIAL TONE 6, BUSY 7, NO ANSWER 8, RINGING 9, RING 2,
// CARRIER 1 (letter case ignored).
int AnswerCode(const std::string& line);

// Seconds to wait for the answer to the dial: the number after "S7=" in the commands + 10
// when the modem time-out is below it, else the modem time-out; without "S7=" at least 35;
// at most 300.
int DialWaitSeconds(const std::string& initCommands, int modemTimeout);

// A command as the trace shows it: the PIN of "AT +CPIN=" replaced by asterisks.
std::string MaskedCommand(const std::string& command);

// What ReadAwait collected: the non-empty lines (upper case, at most 200 characters each) and
// the last result code among them.
struct ModemAnswer {
    std::vector<std::string> lines;
    int code = kResultNone;
    bool stopped = false;
};

class T_Hayes : public T_Comport {
  public:
    T_Hayes(const TRSLink& link, SerialOpener opener, LineClock& clock = SystemLineClock());
    ~T_Hayes() override;

    std::string Phone;
    int ModemTimeout = 0;
    bool NumericCodes = false;
    std::string InitCommands;  // one or more AT commands separated by carriage returns
    bool ToneDial = false;
    std::string Pin;
    bool HayesMode = true;

  protected:
    // Raises DTR and RTS, reads away waiting bytes.
    int DrainInput() override;
    // Opens the port at 9600 baud, prepares the modem and dials; 0, 18, 52–59, or 4 when a
    // stop was requested.
    int Open(std::string& portText) override;
    // Hangs up and closes the port.
    void Close() override;

  private:
    // Collects the modem's answer for up to `seconds`: until `lines` non-empty lines came
    // (lines > 0), or else until the result code `target` (-1: any code above 0). A line that
    // repeats `echo` (the command just sent, upper case) is the modem's echo: it is traced but
    // is no line of the answer.
    ModemAnswer ReadAwait(double seconds, int lines, int target, const std::string& echo);
    // Sends text + terminator (CR LF when 0) and awaits `lines` lines; a second attempt when
    // the first gave no result code (ERROR counts as one). With checkWords the code is that
    // of the first line after the echo.
    ModemAnswer SendCommand(const std::string& text, char terminator, int lines, double seconds,
                            bool checkWords, int attempts = 2);
    void Write(const std::string& text);
    int Dial();
    int FindSpeed();
    int EnterPin();
    int AwaitRegistration();
    int SendInitCommands();
    int DialNumber(int waitSeconds);
    bool Escape();
    void HangUp();
};

// The GSM modem: T_Hayes with the settings the connection gives it (no Hayes mode, a PIN).
class T_GSM : public T_Hayes {
  public:
    using T_Hayes::T_Hayes;
};
