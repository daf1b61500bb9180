# Development stages and the pipeline that joins them.
