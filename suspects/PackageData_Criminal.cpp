/*
 * Writes the clues as one line of text; the leading :: reaches the free enum overloads, which the
 * member ToString would otherwise hide.
 */
#include "suspects/PackageData_Criminal.h"

std::string PackageData_Criminal::ToString() const {
  return "Criminal TopNumber = " + std::to_string(topNumber) +
         ", LegType = " + ::ToString(legType) + ", AccessoryParts = " + ::ToString(accessoryParts) +
         ", AccessoryNumber = " + std::to_string(accessoryNumber) +
         ", fingerPrintNumber = " + std::to_string(fingerPrintNumber);
}
