#include "documents/zip_package.h"

#include "base/errors.h"
#include "documents/deflated_blocks.h"

#include <QFile>

#include <zip.h>

#include <ctime>
#include <optional>
#include <thread>

namespace brisolt {
namespace {

// The level of deflate: a render's XML is markup repeated with small changes, which the fastest
// level packs within a tenth of the default level's size, in less time; deflating is most of
// what a large package costs.
constexpr zip_uint32_t compressionLevel = 1;
// The general-purpose bits 1 and 2 of a deflated entry, and what libzip sets them to at the
// fastest levels.
constexpr zip_uint16_t deflateOptionBits = 0x0006;
constexpr zip_uint16_t fastestDeflateOption = 0x0004;

// 1980-01-01 00:00, the earliest date a zip entry can hold. libzip writes an entry's date in
// local time, so it is made from local time too, the same in every time zone.
std::time_t fixedEntryTime()
{
    std::tm date{};
    date.tm_year = 80;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

}  // namespace

// An entry whose bytes a producer writes on a thread of its own, deflated in blocks on threads
// of their own while libzip copies them into the package.
class ProducedEntry {
public:
    explicit ProducedEntry(ZipPackage::EntryProducer produce) : produce_(std::move(produce))
    {
        zip_error_init(&error_);
    }
    ~ProducedEntry()
    {
        stop();
        zip_error_fini(&error_);
    }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<ProducedEntry*>(state)->handle(data, length, command);
    }

    // What the producer threw, if it failed.
    std::exception_ptr failure() const { return failure_; }

private:
    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            start();
            return 0;
        case ZIP_SOURCE_READ:
            try {
                const std::size_t read = deflated_->read(static_cast<char*>(data), std::size_t(length));
                if (read == 0)
                    deflatedWhole_ = {deflated_->size(), deflated_->crc()};
                return zip_int64_t(read);
            } catch (...) {
                failure_ = std::current_exception();
                zip_error_set(&error_, ZIP_ER_READ, 0);
                return -1;
            }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            stop();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
            if (!stat)
                return -1;
            // The bytes come deflated, so libzip neither deflates them again nor sums them; their
            // size and sum are known once they are all read, when libzip asks again.
            zip_stat_init(stat);
            stat->valid |= ZIP_STAT_COMP_METHOD;
            stat->comp_method = ZIP_CM_DEFLATE;
            if (deflatedWhole_) {
                stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_CRC;
                stat->size = deflatedWhole_->size;
                stat->crc = deflatedWhole_->crc;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
            auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &error_);
            if (!attributes)
                return -1;
            // The deflate option bits, as libzip marks an entry it deflates at this level.
            attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
            attributes->general_purpose_bit_mask = deflateOptionBits;
            attributes->general_purpose_bit_flags = fastestDeflateOption;
            return sizeof(zip_file_attributes_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
        default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    void start()
    {
        stop();
        deflatedWhole_.reset();
        deflated_ = std::make_unique<DeflatedBlocks>(int(compressionLevel));
        thread_ = std::thread([this, deflated = deflated_.get()] {
            try {
                produce_([deflated](QByteArrayView bytes) { deflated->write(bytes); });
                deflated->close();
            } catch (const DeflatedBlocks::Abandoned&) {
                // The package stopped reading; it reports why.
            } catch (...) {
                deflated->fail(std::current_exception());
            }
        });
    }

    void stop()
    {
        if (deflated_)
            deflated_->abandon();
        if (thread_.joinable())
            thread_.join();
        deflated_.reset();
    }

    const ZipPackage::EntryProducer produce_;
    std::unique_ptr<DeflatedBlocks> deflated_;
    struct Whole {
        std::uint64_t size;
        std::uint32_t crc;
    };
    std::optional<Whole> deflatedWhole_;  // once every byte is read
    std::thread thread_;
    zip_error_t error_;
    std::exception_ptr failure_;
};

ZipPackage::ZipPackage(const QString& path, std::string failure) : failure_(std::move(failure))
{
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive_)
        throw Error(failure_);
}

ZipPackage::~ZipPackage()
{
    if (archive_)
        zip_discard(archive_);
}

void ZipPackage::addStored(const char* name, QByteArray bytes)
{
    buffers_.push_back(std::move(bytes));
    add(name, zip_source_buffer(archive_, buffers_.back().constData(), zip_uint64_t(buffers_.back().size()), 0), false);
}

void ZipPackage::addCompressed(const char* name, QByteArray bytes)
{
    buffers_.push_back(std::move(bytes));
    add(name, zip_source_buffer(archive_, buffers_.back().constData(), zip_uint64_t(buffers_.back().size()), 0), true);
}

void ZipPackage::addCompressed(const char* name, EntryProducer produce)
{
    produced_.push_back(std::make_unique<ProducedEntry>(std::move(produce)));
    add(name, zip_source_function(archive_, ProducedEntry::callback, produced_.back().get()), true);
}

void ZipPackage::add(const char* name, zip_source_t* source, bool compressed)
{
    if (!source)
        fail();
    const zip_int64_t index = zip_file_add(archive_, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail();
    }
    const auto entry = zip_uint64_t(index);
    if (zip_set_file_compression(archive_, entry, compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 compressed ? compressionLevel : 0)
            != 0
        || zip_file_set_mtime(archive_, entry, fixedEntryTime(), 0) != 0)
        fail();
}

void ZipPackage::write()
{
    const bool written = zip_close(archive_) == 0;
    if (written)
        archive_ = nullptr;
    for (const auto& entry : produced_) {
        if (entry->failure())
            std::rethrow_exception(entry->failure());
    }
    if (!written)
        fail();
}

void ZipPackage::fail()
{
    throw Error(failure_);
}

}  // namespace brisolt
