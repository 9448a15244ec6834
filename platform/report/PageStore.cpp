#include "PageStore.h"

#include "db/Exceptions.h"

#include <QDataStream>
#include <algorithm>

namespace report {

namespace {

// Pages kept in memory besides the file.
constexpr size_t RecentPages = 8;

[[noreturn]] void spoolFailed(const QFile& file)
{
    throw db::Exception(QStringLiteral("Não foi possível guardar as páginas do relatório em \"%1\": %2")
                            .arg(file.fileName(), file.errorString()));
}

} // namespace

PageStore::PageStore() = default;
PageStore::~PageStore() = default;

int PageStore::fontIndex(const QFont& font)
{
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end())
        return static_cast<int>(found - fonts_.begin());
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size() - 1);
}

int PageStore::imageIndex(const QImage& image)
{
    const auto found =
        std::find_if(images_.begin(), images_.end(), [&](const QImage& i) { return i.cacheKey() == image.cacheKey(); });
    if (found != images_.end())
        return static_cast<int>(found - images_.begin());
    images_.push_back(image);
    return static_cast<int>(images_.size() - 1);
}

void PageStore::write(const RenderedPage& page)
{
    if (!spool_.isOpen() && !spool_.open())
        spoolFailed(spool_);
    spool_.seek(spool_.size());
    offsets_.push_back(spool_.pos());
    QDataStream out(&spool_);
    out << page.number << page.size;
    out << quint32(page.fills.size());
    for (const auto& f : page.fills)
        out << f.box << f.color;
    out << quint32(page.lines.size());
    for (const auto& l : page.lines)
        out << l.from << l.to << l.width << l.color;
    out << quint32(page.frames.size());
    for (const auto& f : page.frames)
        out << f.box << f.penWidth << f.pen << f.brush;
    out << quint32(page.pictures.size());
    for (const auto& p : page.pictures)
        out << p.box << qint32(imageIndex(p.image));
    out << quint32(page.texts.size());
    for (const auto& t : page.texts)
        out << t.baseline << t.text << qint32(fontIndex(t.font)) << t.color << t.clip;
    if (out.status() != QDataStream::Ok)
        spoolFailed(spool_);
}

RenderedPage PageStore::read(int index)
{
    spool_.seek(offsets_.at(static_cast<size_t>(index)));
    QDataStream in(&spool_);
    RenderedPage page;
    quint32 count = 0;
    in >> page.number >> page.size;
    in >> count;
    page.fills.resize(count);
    for (auto& f : page.fills)
        in >> f.box >> f.color;
    in >> count;
    page.lines.resize(count);
    for (auto& l : page.lines)
        in >> l.from >> l.to >> l.width >> l.color;
    in >> count;
    page.frames.resize(count);
    for (auto& f : page.frames)
        in >> f.box >> f.penWidth >> f.pen >> f.brush;
    in >> count;
    page.pictures.resize(count);
    for (auto& p : page.pictures) {
        qint32 image = 0;
        in >> p.box >> image;
        p.image = images_.at(static_cast<size_t>(image));
    }
    in >> count;
    page.texts.resize(count);
    for (auto& t : page.texts) {
        qint32 font = 0;
        in >> t.baseline >> t.text >> font >> t.color >> t.clip;
        t.font = fonts_.at(static_cast<size_t>(font));
    }
    if (in.status() != QDataStream::Ok)
        spoolFailed(spool_);
    return page;
}

void PageStore::keep(int index, RenderedPage page)
{
    recent_.emplace_back(index, std::move(page));
    if (recent_.size() > RecentPages)
        recent_.pop_front();
}

void PageStore::Add(RenderedPage page)
{
    write(page);
    keep(Count() - 1, std::move(page));
}

RenderedPage PageStore::At(int index)
{
    for (const auto& [i, page] : recent_)
        if (i == index)
            return page;
    RenderedPage page = read(index);
    keep(index, page);
    return page;
}

} // namespace report
