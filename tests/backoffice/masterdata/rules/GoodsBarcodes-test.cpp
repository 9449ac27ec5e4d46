/*
 * Checks the text of a single barcode for combinations of colour/size option and barcode type,
 * without a book.
 */
#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include <gtest/gtest.h>

using tvx::masterdata::GeneratedBarcode;

TEST(GeneratedBarcode, takesTheCodesThatTheColourSizeOptionNamesInTheOrderOfTheBarcodeType)
{
    // Option 3 takes both codes, 2 only the size, 1 only the colour and 0 neither. The type
    // matters only for 3: type 1 puts the colour first, 2 and 0 the size.
    const struct {
        int csOptions;
        int barcodeType;
        const char *expected;
    } cases[] = {
        {3, 1, "A1000138"}, {3, 2, "A1003801"}, {3, 0, "A1003801"}, {2, 1, "A10038"},
        {2, 2, "A10038"},   {1, 1, "A10001"},   {1, 2, "A10001"},   {0, 1, "A100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeneratedBarcode(QStringLiteral("A100"), QStringLiteral("01"), QStringLiteral("38"), c.csOptions,
                                   c.barcodeType)
                      .toStdString(),
                  c.expected)
            << "CSOptions " << c.csOptions << ", BarcodeType " << c.barcodeType;
}
