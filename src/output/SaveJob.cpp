/*
 * Copies the record, the state's paths, save choices and current test number into a new SaveJob;
 * SaveFailed keeps its default of false.
 */
#include "output/SaveJob.h"

SaveJob SaveJobOf(const TestState& s, const TestRecord& test) {
    SaveJob job;
    job.test = test;
    job.textpath = s.textpath;
    job.FigurePath = s.FigurePath;
    job.Sixtestspath = s.Sixtestspath;
    job.Savefigure = s.Savefigure;
    job.Savetext = s.Savetext;
    job.SaveSixtests = s.SaveSixtests;
    job.LaunchFigure = s.LaunchFigure;
    job.LaunchSixtests = s.LaunchSixtests;
    job.Launch3d = s.Launch3d;
    job.WorkNum = s.WorkNum;
    return job;
}
