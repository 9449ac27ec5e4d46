// Print templates as stored in XTReport blobs and .frf files: read, compiled for printing,
// and written back; what was read must read again.
#include "FuzzInput.h"

#include "platform/report/CompiledReport.h"

using namespace tvx::report;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto report = ReportTemplate::fromBytes(tvx::fuzz::bytesOf(data, size));
    if (!report)
        return 0;
    // Compiling stops at the first data set the (empty) data lacks; every text is parsed
    // on its own as well.
    const ReportData noData;
    (void)CompiledReport::compile(*report, noData);
    for (const ReportBand &band : report->bands) {
        (void)Expression::parse(band.condition);
        for (const ReportObject &object : band.objects)
            (void)TextTemplate::parse(object.text);
    }
    if (!ReportTemplate::fromBytes(report->toBytes()))
        std::abort();
    return 0;
}
