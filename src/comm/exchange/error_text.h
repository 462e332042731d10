// The fixed messages of the exchange result codes 0..60.
#pragma once

#include <string>

// Result codes of the exchange; each has one message in ErrorText.
enum ExchangeCode : int {
    kOk = 0,
    kNoAnswer = 1,
    kIncompleteData = 2,
    kWriteFailed = 3,
    kStoppedByOperator = 4,
    kCrcMismatch = 5,
    kBadClock = 6,
    kPacketNoMismatch = 7,
    kAddressMismatch = 8,
    kLengthBytesDiffer = 9,
    kStartByteError = 10,
    kEndByteError = 11,
    kChecksumMismatch = 12,
    kPositiveAck = 13,
    kNegativeAck = 14,
    kBadDate = 15,
    kBadTime = 16,
    kLengthMismatch = 17,
    kPortOpenFailed = 18,
    kNoClockParameter = 19,
    kCanResetNoAnswer = 20,
    kCanNoCarrier = 21,
    kCanPacketMismatch = 22,
    kOtherController = 23,
    kCanBadResetAnswer = 24,
    kNoDataForPeriod = 25,
    kAccessDenied = 26,
    kConnectFailed = 31,
    kTooMuchData = 35,
    kWendChannelNotConfirmed = 36,
    kExtNumberMismatch = 37,
    kNotForThisLink = 38,
    kModemNoCarrier = 52,
    kModemError = 53,
    kModemNoDialTone = 54,
    kModemBusy = 55,
    kModemNoAnswer = 56,
    kPinRequired = 57,
    kPinRefused = 58,
    kGsmNoModem = 59,
};

inline constexpr int kLastErrorCode = 60;

// "  Неопределенный код ошибки " and the code for codes outside 0..60.
std::string ErrorText(int code);
