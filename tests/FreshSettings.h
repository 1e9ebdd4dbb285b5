#pragma once
// What SaveSettings writes for each program's initial job into a file that holds nothing yet,
// written out by hand from the keys and sections Data.ini has always had.

#include <string>

namespace vane::testing {

inline const std::string kFreshBorevane =
    "[Corvalin]\r\ntoolD=6.35\r\ntoolD1=4\r\ntoolL=12.5\r\ntoolL1=1.5\r\ntoolN=0\r\n"
    "Use G90.1=1\r\n"
    "\r\n"
    "[InternalThread]\r\nF=100\r\nCX=0\r\nCY=0\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=12\r\nG=2\r\nL=10\r\n"
    "P=1\r\nCentreType=0\r\nClimbMill=1\r\n"
    "\r\n"
    "[GCode]\r\nHeader=\r\nFooter=M2\r\n";

inline const std::string kFreshStudvane =
    "[Corvalin]\r\ntoolD=6.35\r\ntoolD1=4\r\ntoolL=12.5\r\ntoolL1=1.5\r\ntoolN=0\r\n"
    "Use G90.1=1\r\n"
    "\r\n"
    "[ExternalThread]\r\nF=100\r\nCX=0\r\nCY=0\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=12\r\nG=2\r\nL=10\r\n"
    "P=1\r\nCentreType=0\r\n"
    "\r\n"
    "[GCode]\r\nHeader=\r\nFooter=M2\r\n";

}  // namespace vane::testing
