#include "TQRSysData.h"

#include "PrintContext.h"

#include "db/Format.h"

namespace report {

QString TQRSysData::Text(const PrintContext& context) const
{
    const db::TFormatSettings& format = db::FormatSettings();
    switch (data_) {
    case qrsDate: return prefix_ + db::FormatDateTime(format.ShortDateFormat, context.PrintedAt);
    case qrsTime: return prefix_ + db::FormatDateTime(format.LongTimeFormat, context.PrintedAt);
    case qrsDateTime:
        return prefix_ +
               db::FormatDateTime(format.ShortDateFormat + QLatin1Char(' ') + format.LongTimeFormat, context.PrintedAt);
    case qrsPageNumber: return prefix_ + QString::number(context.PageNumber);
    case qrsPartAcross:
        if (context.PartsAcross <= 1)
            return QString();
        return prefix_ + QStringLiteral("%1/%2").arg(context.PartAcross).arg(context.PartsAcross) +
               (context.PartAcross < context.PartsAcross ? continuation_ : QString());
    }
    return prefix_;
}

QString TQRSysData::DesignText() const
{
    PrintContext sample;
    sample.PageNumber = 1;
    sample.PrintedAt = QDateTime::currentDateTime();
    return Text(sample);
}

} // namespace report
