// Building a task queue: the template and saved files, and the report of what went wrong.
#include "model/queue/task_cl.h"

#include "model/binary/le_fields.h"
#include "model/common/db_open.h"
#include "model/configdb/config_db.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {
constexpr uint16_t kNamesParam = 0xF029;
constexpr uint16_t kF028Param = 0xF028;

// The template of a module is found by name alone: the module number as Hex4 text plus ".tsk", in
// taskDir.
std::string TemplateFileName(const std::string& taskDir, uint16_t moduleNumber) {
    return JoinPath(taskDir, Hex4(moduleNumber) + ".tsk");
}

// Used for every structural read failure. Both the message and the file name go through Utf8ToSys,
// so the whole line is in the system code page, like the other report lines.
std::string DamagedText(const std::string& fileName) {
    return Utf8ToSys("Нарушена структура файла ") + "\"" + Utf8ToSys(fileName) + "\"";
}
}  // namespace

// With a saved file, the header is read first to learn the module number. Then the module's
// template tasks are read, and then the saved file's own tasks are appended after them. Without a
// saved file, the queue is just the template of moduleNumber.
Task_CL::Task_CL(uint16_t moduleNumber, const std::string& dbHint, const std::string& moduleDir,
                 const std::string& taskDir, const std::string& savedFile, TSpisAlg* library,
                 bool allTasks)
    : AllTasks(allTasks), module_(std::make_unique<TModul>(library)), library_(library) {
    EnsureConfigDbOpen(dbHint);
    // Starts from empty tasks, files and report, and from the default F028h fields, before
    // anything is read.
    Reset();
    std::string errorText;
    std::string templateError;
    if (!savedFile.empty()) {
        // Mode 0 reads only the header into header_, and takes queueId_ when IdFlags is valid; the
        // count it returns is not needed here.
        ReadFile(savedFile, 0, errorText, header_);
        // A header that reads but names module 0 is reported as damaged. errorText stays empty in
        // that case, so nothing is read further and no extra report line is added.
        if (errorText.empty() && header_.ModuleNumber == 0)
            readError_ = DamagedText(savedFile);
        if (errorText.empty() && header_.ModuleNumber > 0) {
            std::string templateName = TemplateFileName(taskDir, header_.ModuleNumber);
            // The template is read only when the module loads; otherwise templateCount_ stays 0
            // and templateError stays empty.
            if (module_->Load(header_.ModuleNumber, moduleDir, dbHint)) {
                // Mode -1 still copies the template's IdTable and SecondTable into header_. The
                // rest of the template header goes to scratch, so it does not replace the saved
                // header.
                TskHeader scratch;
                templateCount_ = ReadFile(templateName, -1, templateError, scratch);
            }
            // A saved file that is the template itself is not read again, so its tasks are not
            // doubled. The comparison is on the strings, so two spellings of one path count as
            // different files.
            if (savedFile == templateName) {
                header_.TaskCount = static_cast<uint16_t>(templateCount_);
            } else {
                // Mode 1 overwrites header_ with the saved file's header and appends its tasks
                // after the template's. TaskCount is then fixed to the sum, for example 5 template
                // tasks plus 3 saved tasks gives 8.
                int saved = ReadFile(savedFile, 1, errorText, header_);
                header_.TaskCount = static_cast<uint16_t>(saved + templateCount_);
                files_.push_back(savedFile);
            }
        }
        // An open or read error of the saved file replaces the "damaged" text set above.
        if (!errorText.empty())
            readError_ = errorText;
    } else {
        module_->Load(moduleNumber, moduleDir, dbHint);
        // Here the template's header becomes header_ itself, and template errors land in
        // errorText.
        templateCount_ = ReadFile(TemplateFileName(taskDir, moduleNumber), -1, errorText, header_);
    }
    // A template that cannot be read is reported too, unless the saved file already failed.
    CollectReport(errorText.empty() ? templateError : errorText);
    // Run only once every task is in tasks_, since it searches the whole queue.
    FindSpecialReferences();
}

// Reads only the header: no tasks are loaded and Reset is not called. The report holds four
// fields: the queue name, the module number as Hex4, IdText("-") and the file name.
Task_CL::Task_CL(const std::string& file) : module_(std::make_unique<TModul>(nullptr)) {
    std::string errorText;
    ReadFile(file, 0, errorText, header_);
    report_ = {header_.QueueName, Hex4(header_.ModuleNumber), IdText("-"), Utf8ToSys(file)};
}

void Task_CL::Reset() {
    tasks_.clear();
    image_.Clear();
    header_ = TskHeader{};
    queueId_ = 0;
    f028Flag_ = 0;
    // 132 is the type kept when the queue has no F028h reference.
    f028Type_ = 132;
    templateCount_ = 0;
    hasF029_ = hasF028_ = false;
    files_.clear();
    report_.clear();
}

// FindInQueue gives a Task below 0 when the parameter is absent. When F028h is present, f028Flag_
// becomes -1 if its entry has no items and 0 otherwise, and f028Type_ takes the entry's value
// type.
void Task_CL::FindSpecialReferences() {
    hasF029_ = FindInQueue(kNamesParam, 0).Task >= 0;
    QueueRef f028 = FindInQueue(kF028Param, 0);
    hasF028_ = f028.Task >= 0;
    if (hasF028_) {
        const TParam& task = *tasks_[f028.Task];
        f028Flag_ = task.ItemCount(f028.Entry) == 0 ? -1 : 0;
        f028Type_ = task.ValueType(f028.Entry);
    }
}

// Returns the header's task count, or 0 when the file cannot be opened. Templates (mode < 0) are
// looked up in the config database under the name ResolveName gives. Other files are taken from
// the database when it holds them, and from disk otherwise.
int Task_CL::ReadFile(const std::string& fileName, int mode, std::string& errorText,
                      TskHeader& dest) {
    EnsureConfigDbOpen(fileName);
    auto& db = ConfigDb();
    MemoryStream* stream = nullptr;
    // Owns a disk stream, so it lives until ReadStream has finished with `stream`.
    std::unique_ptr<MemoryStream> fromDisk;
    if (mode < 0) {
        stream = db.GetStream(tKesh_BDZemra_forBDD7::ResolveName(fileName, dfkTaskQueue));
    } else if (db.HasFile(fileName)) {
        stream = db.GetStream(fileName);
    } else {
        fromDisk = tKesh_BDZemra_forBDD7::OpenFileStream(fileName);
        stream = fromDisk.get();
    }
    if (!stream) {
        errorText = Utf8ToSys("Не удалось открыть файл ") + "\"" + Utf8ToSys(fileName) + "\"";
        return 0;
    }
    // A stream from the database may already have been read, so reading starts again at byte 0.
    stream->Seek(0);
    return ReadStream(*stream, fileName, mode, errorText, dest);
}

// Mode 0 decodes the header only. Other modes then read taskCount task records, each followed by
// its ParamCount parameter records, plus the extra records of text parameters.
int Task_CL::ReadStream(MemoryStream& stream, const std::string& fileName, int mode,
                        std::string& errorText, TskHeader& dest) {
    const std::string damaged = DamagedText(fileName);
    uint8_t buf[TskHeaderSize];
    if (!ReadExact(stream, buf, TskHeaderSize)) {
        errorText = damaged;
        return 0;
    }
    dest = DecodeTskHeader(buf);
    // This is the header's claim. It is returned even when the stream ends early and fewer tasks
    // were read.
    int taskCount = dest.TaskCount;
    if (mode == 0) {
        if (IdFlagsValid(dest.IdFlags))
            queueId_ = dest.IdTable[0];
        return taskCount;
    }
    if (mode < 0) {
        // Copies into the member header_, not into dest, so a template read into a scratch header
        // still sets these tables.
        std::copy(std::begin(dest.IdTable), std::end(dest.IdTable), std::begin(header_.IdTable));
        std::copy(std::begin(dest.SecondTable), std::end(dest.SecondTable),
                  std::begin(header_.SecondTable));
    }
    for (int i = 0; i < taskCount; ++i) {
        if (!ReadExact(stream, buf, TaskRecordSize)) {
            errorText = damaged;
            break;
        }
        TaskRecord record = DecodeTaskRecord(buf);
        // Bit 0 of each template task is cleared, so each template task takes TaskIndex 0xFFFE −
        // i; for example, its third task gets 0xFFFC. Saved tasks with bit 0 set take i instead.
        if (mode < 0)
            record.Flags &= ~1;
        record.TaskIndex = static_cast<uint16_t>((record.Flags & 1) ? i : 0xFFFE - i);
        // The task is stored before its parameters are read, so a task cut short by damage stays
        // in the queue half-loaded.
        tasks_.push_back(std::make_unique<TParam>(record, module_->Algorithm(record.AlgNumber)));
        TParam& task = *tasks_.back();
        bool intact = true;
        for (unsigned g = 0; g < record.ParamCount && intact; ++g) {
            intact = ReadExact(stream, buf, ParamRecordSize);
            if (!intact)
                break;
            // The first parameter record is flagged with g == 0. A positive text length means the
            // text continues in the records that follow.
            auto [entry, textLength] = task.LoadParamRecord(DecodeParamRecord(buf), g == 0);
            if (textLength <= 0)
                continue;
            std::string text;
            // A text of n characters takes ceil(n / 4) records, and the first of them is already
            // in buf. For example, n = 10 uses this record for 4 characters, reads one more for 4,
            // and a third for the last 2.
            for (int at = 0; at < textLength && intact; at += 4) {
                if (at > 0)
                    intact = ReadExact(stream, buf, ParamRecordSize);
                size_t take = std::min(4, textLength - at);
                if (intact)
                    text.append(reinterpret_cast<const char*>(buf + ParamRecordTextOffset), take);
            }
            // Whatever text was gathered is stored, even when damage cut it short.
            task.SetText(text, entry);
        }
        // Damage ends the whole read, but the tasks already read stay.
        if (!intact) {
            errorText = damaged;
            break;
        }
    }
    return taskCount;
}

// The report lists the module's errors first, then each task's lines in queue order, then
// extraLine. Module errors are cleared once copied, so a later call does not repeat them.
void Task_CL::CollectReport(const std::string& extraLine) {
    if (module_->HasErrors()) {
        module_->CopyErrorsTo(report_);
        module_->ClearErrors();
    }
    for (const auto& task : tasks_)
        task->AppendReport(report_);
    if (!extraLine.empty())
        report_.push_back(extraLine);
}
